# The desktop package (.deb) of Torvala, made by CPack (scripts/package).
#
# Layout of the installed package:
#   /opt/torvala/            torvala, torvala-admin, torvala-web and the demo installation
#                            (Kurulum.ini, Ayarlar.ini, sirket.db); read-only for users
#   /usr/bin/torvala         the launcher: the program in the user's data folder
#   /usr/bin/torvala-admin   the installation tool
#   /usr/share/applications/torvala.desktop, /usr/share/icons/hicolor/scalable/apps/torvala.svg
#
# The program works in ~/.local/share/Torvala, which it fills from /opt/torvala on first start
# (core/kullaniciklasoru.h); nothing under /opt/torvala is ever written.

set(TORVALA_PAKET_KLASORU "opt/torvala")
set(_paket "${CMAKE_CURRENT_LIST_DIR}")
set(_veri "${CMAKE_BINARY_DIR}/paket")

# The demo installation of the package, built again when the database's schema, procedures,
# generator or the program's version change.
file(GLOB _demo_kaynaklari CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/companydb/schema.sql" "${PROJECT_SOURCE_DIR}/companydb/procedures/*.sql"
  "${PROJECT_SOURCE_DIR}/companydb/generator/*.cpp" "${PROJECT_SOURCE_DIR}/companydb/generator/*.h"
  "${PROJECT_SOURCE_DIR}/companydb/*.cpp" "${PROJECT_SOURCE_DIR}/companydb/*.h")
add_custom_command(
  OUTPUT "${_veri}/sirket.db" "${_veri}/Kurulum.ini" "${_veri}/Ayarlar.ini"
  COMMAND ${CMAKE_COMMAND} -DADMIN=$<TARGET_FILE:torvala-admin> -DKLASOR=${_veri} -DSURUM=${TORVALA_VERSION}
          -P "${_paket}/demoveri.cmake"
  DEPENDS ${_demo_kaynaklari} "${_paket}/demoveri.cmake"
  COMMENT "Paketin demo kurulumu hazırlanıyor"
  VERBATIM)
add_custom_target(torvala_paket_verisi ALL DEPENDS "${_veri}/sirket.db" "${_veri}/Kurulum.ini" "${_veri}/Ayarlar.ini")
add_dependencies(torvala_paket_verisi torvala-admin)

install(TARGETS torvala torvala-admin torvala-web RUNTIME DESTINATION "${TORVALA_PAKET_KLASORU}")
install(FILES "${_veri}/Kurulum.ini" "${_veri}/Ayarlar.ini" "${_veri}/sirket.db"
        DESTINATION "${TORVALA_PAKET_KLASORU}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(PROGRAMS "${_paket}/torvala" DESTINATION usr/bin)
file(MAKE_DIRECTORY "${_veri}")
file(CREATE_LINK "/${TORVALA_PAKET_KLASORU}/torvala-admin" "${_veri}/torvala-admin" SYMBOLIC)
install(FILES "${_veri}/torvala-admin" DESTINATION usr/bin)
install(FILES "${_paket}/torvala.desktop" DESTINATION usr/share/applications)
install(FILES "${_paket}/torvala.svg" DESTINATION usr/share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "torvala")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Merivan")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Torvala: yedek parça sipariş programı")
set(CPACK_PACKAGE_DESCRIPTION
  "Bayilerin, servislerin ve plasiyerlerin katalog, sepet, sipariş, cari hesap ve sanal pos\nprogramı. Gömülü demo şirket veritabanı ile gelir.")
set(TORVALA_PAKET_SORUMLUSU "Torvala <torvala@localhost>" CACHE STRING "The Maintainer field of the package")
set(CPACK_PACKAGE_CONTACT "${TORVALA_PAKET_SORUMLUSU}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/paketler")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# gzip: every dpkg reads it, and it packs the demo database in a few seconds.
set(CPACK_DEBIAN_COMPRESSION_TYPE "gzip")
# The shared libraries the binaries link, as dpkg-shlibdeps finds their packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads at run time without linking it: Qt's Turkish texts, the database
# drivers (SQLite for the embedded database, ODBC with FreeTDS for SQL Server), the web
# engine's helper process, the X11 and Wayland platform plugins, the sound back end.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-translations-l10n, libqt6sql6-sqlite, libqt6sql6-odbc, unixodbc, tdsodbc, libqt6webenginecore6-bin, qt6-qpa-plugins, libqt6multimedia6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
