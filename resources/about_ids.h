// Resource identifiers of tarvoabout.exe.
#pragma once
#define IDI_ABOUTICON 1
#define IDR_DONATION_LOGO 101
#define IDR_PRODUCTS_PICTURE 102
