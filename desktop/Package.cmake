# "make package": one Debian package with both programs. The libraries they link come from
# dpkg-shlibdeps; the platform plugins they load at run time and the
# German toolkit texts are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vostrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vostrel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Lehrprogramme zu Zeigerstrukturen (Vostrel) und zum Kellerrechner (Pondrik)")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Vostrel: Bäume, Listen, Schlangen und Stapel aus Zeigern aufbauen und\nbeobachten.\nPondrik: ganzzahlige Ausdrücke mit Operanden- und Operatorenkeller auswerten.")
# The maintainer of the package and of its changelog entry. A distributor names themselves with
# -DCPACK_PACKAGE_CONTACT="Name <Adresse>" or, as Debian's tools do, through DEBFULLNAME and
# DEBEMAIL; otherwise the project's maintainers.
if(NOT CPACK_PACKAGE_CONTACT)
  if(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(CPACK_PACKAGE_CONTACT "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(CPACK_PACKAGE_CONTACT
        "Vostrel-Entwicklung <maintainers@users.noreply.c-seed-2ac9cc46.example>")
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")

# Debian wants the copyright and the changelog (compressed, without a time stamp, as gzip -9n
# makes it) in the package's documentation folder; a private install gets them too.
set(VOSTREL_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
configure_file(desktop/changelog.in changelog @ONLY)
add_custom_command(OUTPUT changelog.gz
                   COMMAND gzip -9n -c changelog > changelog.gz
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS changelog.gz)
install(FILES desktop/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION share/doc/vostrel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_STRIP_FILES ON)
include(CPack)
