// Identifiers of the catalogue texts.
#pragma once
