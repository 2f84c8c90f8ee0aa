# Runs orbitra --atlas-sheet and checks the sheet it writes.
#   -DORBITRA=<orbitra>  -DOUTPUT=<png the arguments write>  -DARGS=<orbitra arguments, '|'-separated>
# Run by CTest with SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy. Passes when orbitra exits 0
# without logging an error and OUTPUT is a PNG of at least 400 x 200 pixels whose bytes do not
# compress down to a flat picture's.

string(REPLACE "|" ";" orbitra_args "${ARGS}")
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${ORBITRA} ${orbitra_args}
                RESULT_VARIABLE run_result OUTPUT_VARIABLE run_output ERROR_VARIABLE run_output)
if(NOT run_result EQUAL 0)
    message(FATAL_ERROR "orbitra exited with ${run_result}:\n${run_output}")
endif()
if(run_output MATCHES "\\[error\\]")
    message(FATAL_ERROR "orbitra logged an error:\n${run_output}")
endif()
if(NOT EXISTS ${OUTPUT})
    message(FATAL_ERROR "orbitra wrote no sheet:\n${run_output}")
endif()
# The PNG signature, then the IHDR chunk: width and height as 32-bit big-endian numbers.
file(READ ${OUTPUT} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${OUTPUT} is not a PNG")
endif()
string(SUBSTRING "${header}" 32 8 width_hex)
string(SUBSTRING "${header}" 40 8 height_hex)
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
file(SIZE ${OUTPUT} bytes)
message(STATUS "${OUTPUT}: ${width} x ${height} pixels, ${bytes} bytes")
if(width LESS 400 OR height LESS 200)
    message(FATAL_ERROR "the sheet is only ${width} x ${height} pixels")
endif()
# A sheet of one colour (nothing drawn) compresses to a few kilobytes; pictures and labels do not.
if(bytes LESS 20000)
    message(FATAL_ERROR "the sheet is only ${bytes} bytes: were the pictures drawn?")
endif()
