# pv_bundle_flags(TARGET)
# Bundles the country flag pictures (installed by scripts/setup from npm into
# .deps/npm) as resources ":/assets/flags/<code>.svg" of TARGET, one per flag
# code the avatars know. "en" shows the British flag. Missing pictures are
# reported but do not fail the build: those flags draw their code tile.
function(pv_bundle_flags target)
  set(src "${PROJECT_SOURCE_DIR}/.deps/npm/node_modules/flag-icons/flags/4x3")
  set(out "${CMAKE_BINARY_DIR}/assets/flags")
  set(codes
    ad ae af ag ai al am ao aq ar as at au aw ax az ba bb bd be bf bg bh bi bj bl bm bn bo bq br bs bt bv
    bw by bz ca cc cd cf cg ch ci ck cl cm cn co cr cu cv cw cx cy cz de dj dk dm do dz ec ee eg eh er es
    et fi fj fk fm fo fr ga gb gd ge gf gg gh gi gl gm gn gp gq gr gs gt gu gw gy hk hm hn hr ht hu id ie
    il im in io iq ir is it je jm jo jp ke kg kh ki km kn kp kr kw ky kz la lb lc li lk lr ls lt lu lv ly
    ma mc md me mf mg mh mk ml mm mn mo mp mq mr ms mt mu mv mw mx my mz na nc ne nf ng ni nl no np nr nu
    nz om pa pe pf pg ph pk pl pm pn pr ps pt pw py qa re ro rs ru rw sa sb sc sd se sg sh si sj sk sl sm
    sn so sr ss st sv sx sy sz tc td tf tg th tj tk tl tm tn to tr tt tv tw tz ua ug um us uy uz va vc ve
    vg vi vn vu wf ws ye yt za zm zw eu xk gb-eng gb-nir gb-sct gb-wls)
  file(MAKE_DIRECTORY "${out}")
  set(files "")
  set(missing 0)
  foreach(code IN LISTS codes)
    if(EXISTS "${src}/${code}.svg")
      configure_file("${src}/${code}.svg" "${out}/${code}.svg" COPYONLY)
      list(APPEND files "${out}/${code}.svg")
    else()
      math(EXPR missing "${missing} + 1")
    endif()
  endforeach()
  if(EXISTS "${src}/gb.svg")
    configure_file("${src}/gb.svg" "${out}/en.svg" COPYONLY)
    list(APPEND files "${out}/en.svg")
  endif()
  if(missing GREATER 0)
    message(STATUS "flags: ${missing} flag pictures not installed (run scripts/setup); their code tiles are shown")
  endif()
  if(files)
    qt_add_resources(${target} pv_flags PREFIX "/assets/flags" BASE "${out}" FILES ${files})
  endif()
endfunction()

# pv_bundle_empty_art(TARGET)
# Bundles the empty-state illustrations of assets/empty as resources
# ":/assets/empty/<name>.svg" of TARGET.
function(pv_bundle_empty_art target)
  set(dir "${PROJECT_SOURCE_DIR}/assets/empty")
  file(GLOB files CONFIGURE_DEPENDS "${dir}/*.svg")
  if(files)
    qt_add_resources(${target} pv_empty_art PREFIX "/assets/empty" BASE "${dir}" FILES ${files})
  endif()
endfunction()

# Single-colour pictures of payment services and networks, recoloured when drawn.
function(pv_bundle_brand_art target)
  foreach(kind brand icons)
    set(dir "${PROJECT_SOURCE_DIR}/assets/${kind}")
    file(GLOB files CONFIGURE_DEPENDS "${dir}/*.svg")
    if(files)
      qt_add_resources(${target} pv_${kind}_art PREFIX "/assets/${kind}" BASE "${dir}" FILES ${files})
    endif()
  endforeach()
endfunction()

# The CLDR's names of regions in the languages of the country labels,
# installed by scripts/setup from npm, as resources ":/assets/cldr/<lang>.json".
# Without them the labels know the rows of the bank pickers only.
function(pv_bundle_country_names target)
  set(src "${PROJECT_SOURCE_DIR}/.deps/npm/node_modules/cldr-localenames-full/main")
  set(out "${CMAKE_BINARY_DIR}/assets/cldr")
  file(MAKE_DIRECTORY "${out}")
  set(files "")
  foreach(lang de en es fr it nl pt)
    if(EXISTS "${src}/${lang}/territories.json")
      configure_file("${src}/${lang}/territories.json" "${out}/${lang}.json" COPYONLY)
      list(APPEND files "${out}/${lang}.json")
    endif()
  endforeach()
  if(files)
    qt_add_resources(${target} pv_country_names PREFIX "/assets/cldr" BASE "${out}" FILES ${files})
  else()
    message(STATUS "CLDR region names not found in .deps/npm: country labels know five countries")
  endif()
endfunction()

# pv_generate_icon_tables(TARGET)
# Generates the icon name tables of TARGET from the bundled icon font's
# metadata (.deps/npm): every icon name with its code point and styles, and
# the sidebar's icon catalogue. Without the metadata both tables are empty and
# names resolve to the default glyph.
function(pv_generate_icon_tables target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(out "${CMAKE_BINARY_DIR}/generated/icons")
  set(meta "${PROJECT_SOURCE_DIR}/.deps/npm/node_modules/@fortawesome/fontawesome-free/metadata/icon-families.json")
  set(names "${PROJECT_SOURCE_DIR}/assets/data/sidebar_icon_names.txt")
  set(script "${PROJECT_SOURCE_DIR}/cmake/gen_fa_icons.py")
  set(deps "${script}" "${names}")
  if(EXISTS "${meta}")
    list(APPEND deps "${meta}")
  else()
    message(STATUS "icons: font metadata not installed (run scripts/setup); icon names resolve to the default glyph")
  endif()
  file(MAKE_DIRECTORY "${out}")
  add_custom_command(
    OUTPUT "${out}/fa_icon_table.inc" "${out}/sidebar_icon_catalog.inc"
    COMMAND Python3::Interpreter "${script}" "${meta}" "${names}" "${out}/fa_icon_table.inc" "${out}/sidebar_icon_catalog.inc"
    DEPENDS ${deps}
    COMMENT "Generating icon name tables"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}/fa_icon_table.inc" "${out}/sidebar_icon_catalog.inc")
  target_include_directories(${target} PRIVATE "${out}")
endfunction()
