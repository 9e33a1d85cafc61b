# Runs one script client under Wine's cscript and checks both its exit code and its output.
# cscript exits 0 even when a script dies of an uncaught error, so the output must match the
# expected lines in full.
#   -DWINE_RUN=<build>/wine-run -DSCRIPT=<file> -DEXPECTED=<file> -DWORKDIR=<fresh folder>
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})

function(to_windows path out)
  string(REPLACE "/" "\\" win "Z:${path}")
  set(${out} "${win}" PARENT_SCOPE)
endfunction()
to_windows(${SCRIPT} script_win)
to_windows(${WORKDIR} dir_win)

execute_process(COMMAND ${WINE_RUN} cscript //nologo ${script_win} ${dir_win}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE rc
                TIMEOUT 120)
string(REPLACE "\r" "" output "${output}")
file(READ ${EXPECTED} expected)

message("${output}")
if(NOT output STREQUAL expected)
  file(WRITE ${WORKDIR}/actual.txt "${output}")
  execute_process(COMMAND diff -u ${EXPECTED} ${WORKDIR}/actual.txt)
  message(FATAL_ERROR "the script's output differs from ${EXPECTED}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script exited with ${rc}: ${errors}")
endif()
file(REMOVE_RECURSE ${WORKDIR})
