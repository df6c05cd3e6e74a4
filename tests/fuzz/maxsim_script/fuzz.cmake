vorlund_add_fuzz_target(maxsim_script
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/maxsimScriptFuzz.cpp ${PROJECT_SOURCE_DIR}/tools/maxsim/script.cpp
  LIBS vorlund_max_objs maxhost win32sim)
target_include_directories(${VORLUND_FUZZ_EXE} PRIVATE ${PROJECT_SOURCE_DIR}/tools/maxsim)
