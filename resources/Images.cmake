# Pictures are made at build time from the Tango icon theme with ImageMagick.
# tarvo_icon(<output file> <size> <theme icon path relative to the theme folder>...) makes one picture;
# several sources become one .ico with all their sizes.
set(TARVO_ICON_THEME /usr/share/icons/Tango CACHE PATH "Folder of the Tango icon theme")
set(TARVO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${TARVO_GENERATED_DIR})
find_program(TARVO_CONVERT NAMES convert PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TARVO_CONVERT)
    find_program(TARVO_CONVERT NAMES magick convert REQUIRED)
endif()
set(TARVO_GENERATED_IMAGES "")

# A picture converted as it is: tarvo_image(out.png|out.bmp|out.ico args... SOURCES src...)
function(tarvo_image output)
    cmake_parse_arguments(IMG "" "" "SOURCES;ARGS" ${ARGN})
    set(srcs "")
    foreach(s ${IMG_SOURCES})
        list(APPEND srcs ${TARVO_ICON_THEME}/${s})
    endforeach()
    add_custom_command(OUTPUT ${TARVO_GENERATED_DIR}/${output}
        COMMAND ${TARVO_CONVERT} ${srcs} ${IMG_ARGS} ${TARVO_GENERATED_DIR}/${output}
        DEPENDS ${srcs} VERBATIM)
    set(TARVO_GENERATED_IMAGES ${TARVO_GENERATED_IMAGES} ${TARVO_GENERATED_DIR}/${output} PARENT_SCOPE)
endfunction()

tarvo_image(commander.ico SOURCES 16x16/apps/system-file-manager.png 32x32/apps/system-file-manager.png)
tarvo_image(tarvoabout.ico SOURCES 16x16/apps/help-browser.png 32x32/apps/help-browser.png)

# Each group of pictures keeps its rules in a file of its own.
file(GLOB TARVO_PICTURE_RULES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pictures/*.cmake)
foreach(rules ${TARVO_PICTURE_RULES})
    include(${rules})
endforeach()

add_custom_target(generated_images DEPENDS ${TARVO_GENERATED_IMAGES})
