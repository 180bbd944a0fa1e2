# cmake -DAR=... -DOUT=lib.a -DMAIN=main.a -DEXTRA=brimrt_dll -DWORK=dir -P this
#
# Makes OUT from the import library of brimrt.dll that the linker wrote
# (MAIN: the exported names) and the entries of the one dlltool made from
# the plain C names (EXTRA). EXTRA is named brimrt_dll, so its entries
# refer to the same head record as MAIN's and every import of brimrt.dll
# lands in one import descriptor; its own head and tail are left out. The
# linker orders a DLL's import entries by member name, so the plain
# entries are renamed to sort right after MAIN's head (brimrt_dll_d000000).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${AR} x ${EXTRA} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "cannot unpack ${EXTRA}")
endif()
file(REMOVE ${WORK}/brimrt_dll_h.o ${WORK}/brimrt_dll_t.o)
file(GLOB entries ${WORK}/brimrt_dll_s*.o)
if(NOT entries)
  message(FATAL_ERROR "${EXTRA} holds no brimrt_dll_s*.o entries (dlltool run from another folder?)")
endif()
set(members)
foreach(entry ${entries})
  get_filename_component(name ${entry} NAME)
  string(REPLACE "brimrt_dll_s" "brimrt_dll_d000000p" renamed ${name})
  file(RENAME ${entry} ${WORK}/${renamed})
  list(APPEND members ${WORK}/${renamed})
endforeach()
file(COPY_FILE ${MAIN} ${OUT})
execute_process(COMMAND ${AR} q ${OUT} ${members} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "cannot add the plain names to ${OUT}")
endif()
execute_process(COMMAND ${AR} s ${OUT})
