# Pictures of tarvoabout: the logo beside the executable (about window and update notice),
# the donation logo and the products picture built into the program.
set(_tango32 ${TARVO_ICON_THEME}/32x32)
tarvo_image(logo.gif SOURCES 32x32/apps/system-file-manager.png
    ARGS -background none -resize 64x64 ( -size 12x64 xc:none )
         ( ( ${_tango32}/places/folder.png ${_tango32}/places/folder.png +append )
           ( ${_tango32}/places/folder.png ${_tango32}/places/folder.png +append ) -append )
         +append -gravity center -extent 153x65 -channel A -threshold 50% +channel)
tarvo_image(donation.png SOURCES 32x32/emblems/emblem-favorite.png
    ARGS -background none -gravity center -extent 65x37 -define png:color-type=6)
tarvo_image(products.png SOURCES 32x32/apps/system-file-manager.png
    ARGS -background none ( -size 6x32 xc:none ) ${_tango32}/apps/internet-web-browser.png
         ( -size 6x32 xc:none ) ${_tango32}/apps/accessories-text-editor.png
         ( -size 6x32 xc:none ) ${_tango32}/apps/system-software-update.png
         +append -gravity center -extent 153x70 -define png:color-type=6)
