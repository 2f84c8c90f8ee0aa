# Renders one frame of the demo board offscreen and compares it with its reference picture.
#   -DORBITRA=<orbitra>  -DCOMPARE=<orbitra-image-compare>  -DREFERENCE=<png>  -DOUTPUT=<png>
#   -DARGS=<orbitra arguments, '|'-separated>
# Run by CTest with SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy. To make a new reference
# after an intended change of the art, run the same orbitra command and copy the output over it.

get_filename_component(output_dir ${OUTPUT} DIRECTORY)
get_filename_component(output_name ${OUTPUT} NAME_WE)
string(REPLACE "|" ";" orbitra_args "${ARGS}")
file(REMOVE ${OUTPUT})
# A data folder of its own: the renders run side by side, and two games saving into one folder at
# once can trip over each other's files.
execute_process(COMMAND ${ORBITRA} ${orbitra_args} --data ${output_dir}/${output_name}-data --screenshot ${OUTPUT}
                RESULT_VARIABLE run_result OUTPUT_VARIABLE run_output ERROR_VARIABLE run_output)
# With --autoplay a short run ends before every level is played, which orbitra reports with exit
# code 1; only the picture matters here.
if(NOT EXISTS ${OUTPUT})
    message(FATAL_ERROR "orbitra wrote no screenshot (exit ${run_result}):\n${run_output}")
endif()
if(run_output MATCHES "\\[error\\]" AND NOT run_output MATCHES "Autoplay: stopped before")
    message(FATAL_ERROR "orbitra logged an error:\n${run_output}")
endif()
execute_process(COMMAND ${COMPARE} ${OUTPUT} ${REFERENCE} RESULT_VARIABLE compare_result OUTPUT_VARIABLE compare_output
                ERROR_VARIABLE compare_output)
message(STATUS "${compare_output}")
if(NOT compare_result EQUAL 0)
    message(FATAL_ERROR "the rendered frame ${OUTPUT} differs from ${REFERENCE}:\n${compare_output}")
endif()
