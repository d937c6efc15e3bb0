# The external identifiers of the game: build settings, compiled into generated/core/Settings.h.
# Change one with -D at configure time, e.g.  cmake -DGNORP_STORE_URL="itms-apps://..." ...
# Values end up in C++ string literals, so a double quote or backslash in one is refused here.

set(GNORP_AD_BANNER_TABLET "gnorp-banner-tablet-0001" CACHE STRING "Banner ad unit for tablets")
set(GNORP_AD_BANNER_PHONE "gnorp-banner-phone-0001" CACHE STRING "Banner ad unit for phones")
set(GNORP_AD_INTERSTITIAL "gnorp-interstitial-0001" CACHE STRING "Interstitial ad unit")
set(GNORP_LEADERBOARD "fizzmopRank" CACHE STRING "Game Center leaderboard of the total score")
set(GNORP_REVIEW_URL
  "itms-apps://apps.example.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=1000000100"
  CACHE STRING "This app's review page (rating link on system versions 1-6)")
set(GNORP_STORE_URL "itms-apps://apps.example.com/app/id1000000100" CACHE STRING "This app's store page")
set(GNORP_MOREGAMES_URL "itms-apps://apps.example.com/app/id1000000200" CACHE STRING "More-games app's store page")
set(GNORP_SIBLING_A_URL "itms-apps://apps.example.com/app/id1000000300" CACHE STRING "Sibling app A's store page")
set(GNORP_SIBLING_B_URL "itms-apps://apps.example.com/app/id1000000400" CACHE STRING "Sibling app B's store page")
set(GNORP_SIBLING_B_SCHEME "qvxr://" CACHE STRING "Sibling app B's URL scheme")
set(GNORP_CROSS_SCHEME "gnorpcross://" CACHE STRING "URL scheme of the cross-promoted app probed at start-up")

foreach(setting GNORP_AD_BANNER_TABLET GNORP_AD_BANNER_PHONE GNORP_AD_INTERSTITIAL GNORP_LEADERBOARD
                GNORP_REVIEW_URL GNORP_STORE_URL GNORP_MOREGAMES_URL GNORP_SIBLING_A_URL GNORP_SIBLING_B_URL
                GNORP_SIBLING_B_SCHEME GNORP_CROSS_SCHEME)
  if("${${setting}}" STREQUAL "")
    message(FATAL_ERROR "${setting} is empty")
  endif()
  if("${${setting}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${setting} contains a double quote or a backslash: ${${setting}}")
  endif()
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/Settings.h.in ${CMAKE_BINARY_DIR}/generated/core/Settings.h @ONLY)
