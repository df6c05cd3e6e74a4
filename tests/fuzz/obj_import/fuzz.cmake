vorlund_add_fuzz_target(obj_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/objImportFuzz.cpp LIBS mayahost)
