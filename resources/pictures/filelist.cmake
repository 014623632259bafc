# Pictures of the file list: the header's sort arrows and the ".." row's parent-folder images.
# The arrows are palette bitmaps whose first pixel is the background, which loading maps to the
# button face colour; the parent images keep their alpha channel for the system image lists.
tarvo_image(filelist_sort_up.bmp SOURCES 16x16/actions/go-up.png
    ARGS -resize 12x12 -background "#E8E8E8" -alpha remove -alpha off -colors 16 -type Palette
         -define bmp:format=bmp3)
tarvo_image(filelist_sort_down.bmp SOURCES 16x16/actions/go-down.png
    ARGS -resize 12x12 -background "#E8E8E8" -alpha remove -alpha off -colors 16 -type Palette
         -define bmp:format=bmp3)
tarvo_image(filelist_parent_large.bmp SOURCES 32x32/places/folder.png 16x16/actions/go-up.png
    ARGS -gravity NorthWest -geometry +0+0 -composite -define bmp:format=bmp4 -type TrueColorAlpha)
tarvo_image(filelist_parent_small.bmp SOURCES 16x16/places/folder.png 16x16/actions/go-up.png
    ARGS ( -clone 1 -resize 11x11 ) -delete 1 -gravity NorthWest -geometry +0+0 -composite
         -define bmp:format=bmp4 -type TrueColorAlpha)
# The glyphs of the list's context menu: 32-bit bitmaps with their alpha channel.
set(_glyph -background none -define bmp:format=bmp4 -type TrueColorAlpha)
macro(tarvo_menu_glyph output icon)
    tarvo_image(${output} SOURCES 16x16/${icon} ARGS ${ARGN} ${_glyph})
endmacro()
tarvo_menu_glyph(filelist_menu_open.bmp actions/document-open.png)
tarvo_menu_glyph(filelist_menu_view.bmp actions/document-print-preview.png)
tarvo_menu_glyph(filelist_menu_sendto.bmp actions/mail-forward.png)
tarvo_menu_glyph(filelist_menu_cut.bmp actions/edit-cut.png)
tarvo_menu_glyph(filelist_menu_copy.bmp actions/edit-copy.png)
tarvo_menu_glyph(filelist_menu_paste.bmp actions/edit-paste.png)
tarvo_menu_glyph(filelist_menu_rename.bmp apps/accessories-text-editor.png)
tarvo_menu_glyph(filelist_menu_delete.bmp actions/edit-delete.png)
tarvo_menu_glyph(filelist_menu_properties.bmp actions/document-properties.png)
tarvo_menu_glyph(filelist_menu_new_folder.bmp actions/folder-new.png)
tarvo_menu_glyph(filelist_menu_any_folder.bmp places/folder.png)
# The clipboard with a page in front: the clipboard as a target, not the paste command.
tarvo_menu_glyph(filelist_menu_clipboard.bmp actions/edit-paste.png
    ( ${TARVO_ICON_THEME}/16x16/mimetypes/text-x-generic.png -resize 10x10 ) -gravity southeast -composite)
tarvo_menu_glyph(filelist_menu_desktop.bmp places/user-desktop.png)
# Glyphs of the send-to dialog's buttons. The theme has no check mark, so OK gets one drawn in
# the theme's green.
tarvo_image(sendto_ok.ico ARGS -size 16x16 xc:none -fill none -stroke "#4E9A06" -strokewidth 2.5
    -draw "polyline 3,8 6.5,11.5 13,4")
tarvo_image(sendto_cancel.ico SOURCES 16x16/actions/process-stop.png)
tarvo_image(sendto_browse.ico SOURCES 16x16/apps/help-browser.png)
