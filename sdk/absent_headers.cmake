# cmake -DINCLUDE=<the library's include dir> -DOUT=<dir> -P this
#
# Writes, for every C run-time header name that the library does not
# have, a header of that name that stops the compile with a clear error.
# brimcc searches OUT after the library's headers and the compiler's own
# and before the toolchain's Win32 API headers, so a program never gets
# the toolchain's C run-time header of a name the library lacks (which
# would declare another run-time's functions).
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
  if(NOT EXISTS ${INCLUDE}/${name})
    file(WRITE ${OUT}/${name}
      "/* brimrt has no <${name}>; this header stands in its place so that\n"
      " * the toolchain's own C run-time header is not taken instead. */\n"
      "#error \"<${name}> is not part of brimrt\"\n")
  endif()
endforeach()
file(WRITE ${OUT}/.stamp "")
