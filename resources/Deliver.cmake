# What ships beside the executables in the output folder: tarvoabout's logo and settings.
add_custom_command(OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/logo.gif
    COMMAND ${CMAKE_COMMAND} -E copy ${TARVO_GENERATED_DIR}/logo.gif ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/logo.gif
    DEPENDS ${TARVO_GENERATED_DIR}/logo.gif VERBATIM)
add_custom_command(OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tarvoabout.ini
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/tarvoabout.ini
            ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tarvoabout.ini
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tarvoabout.ini VERBATIM)
add_custom_target(deliver_about ALL
    DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/logo.gif ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tarvoabout.ini)
add_dependencies(deliver_about generated_images)
add_dependencies(tarvoabout deliver_about)
