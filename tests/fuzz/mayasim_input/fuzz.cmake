vorlund_add_fuzz_target(mayasim_input SOURCES ${CMAKE_CURRENT_LIST_DIR}/mayasimInputFuzz.cpp LIBS mayahost)
