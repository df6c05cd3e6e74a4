vorlund_add_fuzz_target(mel_prefs SOURCES ${CMAKE_CURRENT_LIST_DIR}/melPrefsFuzz.cpp LIBS melsim)
