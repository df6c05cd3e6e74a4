vorlund_add_fuzz_target(mel_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/melScriptFuzz.cpp LIBS melsim)
