# Run by `cmake --install` (and by cpack): installs the man pages with the
# paths they name (the user guide, the package data) rewritten for the
# prefix being installed to. The pages in docs/man name the paths of a
# package installed under /usr.
#
# In: QL3_MAN_PAGES (the source pages), QL3_MAN_WORK (a scratch folder) and
# the install directories QL3_MANDIR, QL3_DOCDIR, QL3_DATADIR, each relative
# to CMAKE_INSTALL_PREFIX or absolute.

foreach(_dir QL3_MANDIR QL3_DOCDIR QL3_DATADIR)
  if(IS_ABSOLUTE "${${_dir}}")
    set(_${_dir} "${${_dir}}")
  else()
    set(_${_dir} "${CMAKE_INSTALL_PREFIX}/${${_dir}}")
  endif()
endforeach()

file(MAKE_DIRECTORY "${QL3_MAN_WORK}")
set(_pages "")
foreach(_page ${QL3_MAN_PAGES})
  get_filename_component(_name "${_page}" NAME)
  file(READ "${_page}" _text)
  string(REPLACE "/usr/share/doc/ql3" "${_QL3_DOCDIR}" _text "${_text}")
  string(REPLACE "/usr/share/ql3" "${_QL3_DATADIR}/ql3" _text "${_text}")
  file(WRITE "${QL3_MAN_WORK}/${_name}" "${_text}")
  list(APPEND _pages "${QL3_MAN_WORK}/${_name}")
endforeach()
file(INSTALL DESTINATION "${_QL3_MANDIR}/man1" TYPE FILE FILES ${_pages})
