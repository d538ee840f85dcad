# Addresses and the atlas content key are settings of the build, so a release
# can point elsewhere without touching code. The desktop host can override the
# addresses on its command line.
set(TESSARINE_SERVER_URL "http://127.0.0.1:8765" CACHE STRING "Game server address")
set(TESSARINE_STORE_URL "https://store.tessarine.app" CACHE STRING "Store web page address (scheme and host)")
set(TESSARINE_SUPPORT_URL "https://support.tessarine.app" CACHE STRING "Support web page address (scheme and host)")
set(TESSARINE_BUNDLE_ID "app.tessarine.nonogram" CACHE STRING "Application package identifier")
# Four 32-bit parts, as hexadecimal, of the 128-bit key the shipped atlases are packed with.
set(TESSARINE_ATLAS_KEY "0x5e1a7c93,0x2b84d0f6,0x9c3e61a5,0x47f2b80d" CACHE STRING "Atlas content key")

# The installed game finds its assets from its own folder, so the whole
# prefix can move.
include(GNUInstallDirs)
file(RELATIVE_PATH TESSARINE_ASSETS_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tessarine)

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
