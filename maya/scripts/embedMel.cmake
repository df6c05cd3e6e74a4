# Turns a MEL file into a C++ source that defines its text as one character array:
#   cmake -DMEL_FILE=<in.mel> -DCPP_FILE=<out.cpp> -DSYMBOL=<name> -P embedMel.cmake
file(READ "${MEL_FILE}" text)
if(text MATCHES "\\)MEL\"")
  message(FATAL_ERROR "${MEL_FILE} contains the raw-string delimiter )MEL\"")
endif()
file(WRITE "${CPP_FILE}.tmp"
  "// Generated from ${MEL_FILE} at build time; edit the MEL file instead.\n"
  "extern const char ${SYMBOL}[];\n"
  "const char ${SYMBOL}[] = R\"MEL(${text})MEL\";\n")
file(COPY_FILE "${CPP_FILE}.tmp" "${CPP_FILE}" ONLY_IF_DIFFERENT)
file(REMOVE "${CPP_FILE}.tmp")
