# Builds the demo installation the package carries: the demo company database and its
# Kurulum.ini and Ayarlar.ini, written afresh into KLASOR.
#   cmake -DADMIN=torvala-admin -DKLASOR=dir -DSURUM=x.y.z.w -P demoveri.cmake
# The files are made under temporary names and moved into place together at the end, so a
# failed run never leaves a half-built database for the package to pick up.
foreach(v ADMIN KLASOR SURUM)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "demoveri.cmake: ${v} is required")
  endif()
endforeach()

set(_yeni "${KLASOR}/yeni")
file(REMOVE_RECURSE "${_yeni}")
file(MAKE_DIRECTORY "${_yeni}")

function(_calistir)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}\n${_out}${_err}")
  endif()
endfunction()

_calistir("${ADMIN}" demo --dosya "${_yeni}/sirket.db" --boyut demo)
# The demo distributor requires the version of the program it ships with.
_calistir("${ADMIN}" sorgu --dosya "${_yeni}/sirket.db" "UPDATE tb_ayarlar SET VERSIYON = :V" "V=${SURUM}")
# The demo installation's values (as scripts/run writes them); a real installation gets its own
# key and credentials from torvala-admin kurulum.
_calistir("${ADMIN}" kurulum --klasor "${_yeni}" --anahtar TORVALA-DEMO-KURULUM --kullanici torvala --sifre demo
          --veritabani MERIVAN --gomulu sirket.db --giris 1 --terminal 1 --kod 120.01.001)

foreach(f sirket.db Kurulum.ini Ayarlar.ini)
  if(NOT EXISTS "${_yeni}/${f}")
    message(FATAL_ERROR "demoveri.cmake: ${f} was not written")
  endif()
endforeach()
file(GLOB _artik "${_yeni}/sirket.db-*")
if(_artik)
  message(FATAL_ERROR "demoveri.cmake: the database was left open: ${_artik}")
endif()
foreach(f sirket.db Kurulum.ini Ayarlar.ini)
  file(RENAME "${_yeni}/${f}" "${KLASOR}/${f}")
endforeach()
file(REMOVE_RECURSE "${_yeni}")
