# What `cmake --install` lays out under its prefix: the game in bin/, its assets in share/kindling/ (where
# the game looks for them from its own folder), and the desktop's entry, icons and AppStream metainfo. The
# art's SVG sources stay behind: the game loads the pictures drawn from them.
install(TARGETS kindling RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/kindling PATTERN art EXCLUDE
        PATTERN README.md EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/kindling.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/org.example.kindling.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/desktop/icons/ DESTINATION share/icons)
install(FILES ${PROJECT_SOURCE_DIR}/assets/art/icon/Kindling.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME kindling.svg)
