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
