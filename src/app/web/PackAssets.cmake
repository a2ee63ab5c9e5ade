# Gathers what the web page packs from the baked assets: the pictures of one
# density ("<path>@<DENSITY>x.png") and every sound, in their folders.
#
#   cmake -DFROM=<baked assets> -DTO=<folder to pack> -DDENSITY=2 -P PackAssets.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${FROM}" OR NOT DENSITY MATCHES "^[23]$")
    message(FATAL_ERROR "PackAssets: FROM must be the baked assets and DENSITY 2 or 3")
endif()
file(REMOVE_RECURSE "${TO}")
file(COPY "${FROM}/" DESTINATION "${TO}" FILES_MATCHING PATTERN "*@${DENSITY}x.png" PATTERN "*.wav")
