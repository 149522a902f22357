# Makes the manual page from its template and from the same facts the program and the
# workspace files use, so that the three cannot drift apart (cmake -P, run by the build):
#   SYNOPSIS and OPTIONS   from what `workbench --help` prints
#   the session header     from kWorkspaceHeader in src/io/workspace.h
#   the version            from the project's version
# and writes it as OUTPUT and, compressed as Debian wants it (gzip -9n), as OUTPUT.gz.
# Variables: BINARY, TEMPLATE, WORKSPACE_HEADER_FILE, VERSION, OUTPUT.

# A line of plain text as roff: backslashes and hyphens escaped, a leading dot or quote kept
# from being read as a request.
function(roff_text text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# (A sanitized build's program runs here too; its leak check has nothing to say about --help.)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${BINARY} --help
                OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BINARY} --help failed (${status})")
endif()
string(REPLACE "\n" ";" lines "${help}")

set(PROJECT_VERSION ${VERSION})
set(MAN_SYNOPSIS "")
set(MAN_OPTIONS "")
set(closing "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(Usage: |       )workbench(.*)$")
    # A usage line: the program's name in bold, its arguments as they are.
    string(STRIP "${CMAKE_MATCH_2}" arguments)
    roff_text("${arguments}" arguments)
    if(MAN_SYNOPSIS)
      string(APPEND MAN_SYNOPSIS ".br\n")
    endif()
    string(APPEND MAN_SYNOPSIS ".B workbench\n${arguments}\n")
  elseif(line MATCHES "^  ([^ ].*[^ ])   +(.*)$")
    # An option and what it does, in two columns.
    roff_text("${CMAKE_MATCH_1}" option)
    set(text "${CMAKE_MATCH_2}")
    string(SUBSTRING "${text}" 0 1 first)
    string(SUBSTRING "${text}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    roff_text("${first}${rest}" text)
    string(APPEND MAN_OPTIONS ".TP\n.B ${option}\n${text}.\n")
  elseif(line MATCHES "[^ ]")
    # The lines after the options: one paragraph.
    roff_text("${line}" text)
    string(APPEND closing "${text}\n")
  endif()
endforeach()
if(closing)
  string(APPEND MAN_OPTIONS ".PP\n${closing}")
endif()
if(NOT MAN_SYNOPSIS OR NOT MAN_OPTIONS)
  message(FATAL_ERROR "no usage or options in the output of ${BINARY} --help")
endif()

file(STRINGS ${WORKSPACE_HEADER_FILE} header_line REGEX "kWorkspaceHeader = \"")
if(NOT header_line MATCHES "\"([^\"]+)\"")
  message(FATAL_ERROR "no kWorkspaceHeader in ${WORKSPACE_HEADER_FILE}")
endif()
roff_text("${CMAKE_MATCH_1}" WORKSPACE_HEADER)

configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
execute_process(COMMAND gzip -9 -n -c ${OUTPUT} OUTPUT_FILE ${OUTPUT}.gz RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip of ${OUTPUT} failed (${status})")
endif()
