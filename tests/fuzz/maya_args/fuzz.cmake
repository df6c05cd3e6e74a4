vorlund_add_fuzz_target(maya_args SOURCES ${CMAKE_CURRENT_LIST_DIR}/mayaArgsFuzz.cpp
                        LIBS vorlund_maya_objs mayahost ${CMAKE_DL_LIBS}
                        DEFINITIONS FUZZ_SHELL_PLUGIN="$<TARGET_FILE:maya_registration_shell>")
add_dependencies(${VORLUND_FUZZ_EXE} maya_registration_shell)
