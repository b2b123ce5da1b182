# pv_bundle_fonts(TARGET)
# Copies the fonts the design system uses (installed by scripts/setup from
# Debian packages and, where Debian has none, into .deps/npm) into the build
# tree's fonts/ folder, and tells TARGET where that folder is. Missing fonts
# are reported but do not fail the build: the application falls back to the
# system families at run time.
function(pv_bundle_fonts target)
  set(out "${CMAKE_BINARY_DIR}/fonts")
  set(npm "${PROJECT_SOURCE_DIR}/.deps/npm/node_modules")
  file(GLOB inter "/usr/share/fonts/opentype/inter/Inter-*.otf")
  file(GLOB poppins "${npm}/@expo-google-fonts/poppins/*/Poppins_*.ttf")
  set(candidates
    ${inter} ${poppins}
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
    "${npm}/@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf"
    "${npm}/@fortawesome/fontawesome-free/webfonts/fa-regular-400.ttf"
    "${npm}/@fortawesome/fontawesome-free/webfonts/fa-brands-400.ttf")
  set(found "")
  foreach(file IN LISTS candidates)
    if(EXISTS "${file}")
      list(APPEND found "${file}")
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${out}")
  if(found)
    file(COPY ${found} DESTINATION "${out}")
  endif()
  foreach(family Inter Poppins MaterialIcons fa-solid fa-regular fa-brands)
    if(NOT found MATCHES "${family}")
      message(STATUS "fonts: ${family} not installed (run scripts/setup); the system family is used instead")
    endif()
  endforeach()
  target_compile_definitions(${target} PRIVATE PV_BUNDLED_FONT_DIR="${out}")
endfunction()

# pv_bundle_pdf_fonts(TARGET)
# The faces of the PDFs made on the device: the four Poppins weights under
# the names the renderer asks for, and Liberation Sans as the built-in pair.
function(pv_bundle_pdf_fonts target)
  set(out "${CMAKE_BINARY_DIR}/pdf-fonts")
  set(npm "${PROJECT_SOURCE_DIR}/.deps/npm/node_modules/@expo-google-fonts/poppins")
  file(MAKE_DIRECTORY "${out}")
  foreach(pair IN ITEMS "400Regular;Regular" "500Medium;Medium" "600SemiBold;SemiBold" "700Bold;Bold")
    list(GET pair 0 dir)
    list(GET pair 1 weight)
    if(EXISTS "${npm}/${dir}/Poppins_${dir}.ttf")
      configure_file("${npm}/${dir}/Poppins_${dir}.ttf" "${out}/Poppins-${weight}.ttf" COPYONLY)
    else()
      message(STATUS "fonts: Poppins ${weight} not installed (run scripts/setup); device PDFs use the built-in faces")
    endif()
  endforeach()
  foreach(face IN ITEMS Regular Bold)
    set(file "/usr/share/fonts/truetype/liberation2/LiberationSans-${face}.ttf")
    if(EXISTS "${file}")
      configure_file("${file}" "${out}/LiberationSans-${face}.ttf" COPYONLY)
    else()
      message(STATUS "fonts: Liberation Sans ${face} not installed (run scripts/setup)")
    endif()
  endforeach()
  target_compile_definitions(${target} PRIVATE PV_PDF_FONT_DIR="${out}")
endfunction()
