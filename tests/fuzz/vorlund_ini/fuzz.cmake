vorlund_add_fuzz_target(vorlund_ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/vorlundIniFuzz.cpp
                        LIBS vorlund_max_objs maxhost win32sim)
