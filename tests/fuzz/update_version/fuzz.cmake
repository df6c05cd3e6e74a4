vorlund_add_fuzz_target(update_version SOURCES ${CMAKE_CURRENT_LIST_DIR}/updateVersionFuzz.cpp
                        LIBS vorlund_maya_objs)
