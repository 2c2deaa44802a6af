# "make package": one Debian package with both programs. The libraries they link come from
# dpkg-shlibdeps; the platform plugins they load at run time and the
# German toolkit texts are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vostrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vostrel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Lehrprogramme zu Zeigerstrukturen (Vostrel) und zum Kellerrechner (Pondrik)")
set(CPACK_PACKAGE_DESCRIPTION
    "Vostrel: Bäume, Listen, Schlangen und Stapel aus Zeigern aufbauen und beobachten.\nPondrik: ganzzahlige Ausdrücke mit Operanden- und Operatorenkeller auswerten.")
# The maintainer line of the package; a distributor sets their own with -DCPACK_PACKAGE_CONTACT=...
if(NOT CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "Vostrel-Entwicklung <vostrel@localhost>")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_STRIP_FILES ON)
include(CPack)
