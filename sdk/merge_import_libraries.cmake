# cmake -DAR=... -DOUT=lib.a -DMAIN=main.a -DEXTRA=extra.a -DWORK=dir -P this
# Makes OUT from the members of MAIN and EXTRA (two import libraries of the
# same DLL: the exported names and the plain C names).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${AR} x ${EXTRA} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "cannot unpack ${EXTRA}")
endif()
file(GLOB members ${WORK}/*.o)
file(COPY_FILE ${MAIN} ${OUT})
execute_process(COMMAND ${AR} q ${OUT} ${members} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "cannot add the plain names to ${OUT}")
endif()
execute_process(COMMAND ${AR} s ${OUT})
