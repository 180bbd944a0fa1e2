# cmake -DINCLUDE=<the library's include dir> -DOUT=<dir> -P this
#
# Writes a fence of C run-time header names, which brimcc searches after
# the library's headers and the compiler's own and before the toolchain's
# Win32 API headers: for a name the library has, a header that includes
# the library's (reached by #include_next from the C++ library's wrapper
# headers); for a name it lacks, one that stops the compile with a clear
# error. So a program never gets a toolchain C run-time header, which
# would declare another run-time's functions.
set(names
  assert.h complex.h conio.h crtdbg.h ctype.h direct.h dirent.h dos.h errno.h
  fcntl.h fenv.h float.h fpieee.h getopt.h inttypes.h io.h libgen.h locale.h
  malloc.h math.h mbctype.h mbstring.h memory.h process.h search.h setjmp.h
  share.h signal.h stdint.h stdio.h stdlib.h string.h strings.h tchar.h
  tgmath.h time.h uchar.h unistd.h utime.h wchar.h wctype.h pthread.h sched.h
  semaphore.h sys/file.h sys/locking.h sys/param.h sys/stat.h sys/time.h
  sys/timeb.h sys/types.h sys/utime.h)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/sys)
foreach(name ${names})
  if(EXISTS ${INCLUDE}/${name})
    # The fence lies in lib/brimcc/fence of the SDK, beside include/.
    string(REGEX REPLACE "[^/]+/" "../" up "${name}")
    string(REGEX REPLACE "[^/]+$" "" up "${up}")
    file(WRITE ${OUT}/${name}
      "/* The library's own <${name}>, for a search that passed it. */\n"
      "#include \"../../../${up}include/${name}\"\n")
  else()
    file(WRITE ${OUT}/${name}
      "/* brimrt has no <${name}>; this header stands in its place so that\n"
      " * the toolchain's own C run-time header is not taken instead. */\n"
      "#error \"<${name}> is not part of brimrt\"\n")
  endif()
endforeach()
file(WRITE ${OUT}/.stamp "")
