# Every external library the program links, found once and exposed as imported targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(wxWidgets 3.2 REQUIRED COMPONENTS richtext html xml adv net core base)
add_library(zt_wx INTERFACE)
target_include_directories(zt_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(zt_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(zt_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(zt_wx INTERFACE ${wxWidgets_LIBRARIES})

pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0 x11)
pkg_check_modules(LIBVLC REQUIRED IMPORTED_TARGET libvlc)
pkg_check_modules(JANSSON REQUIRED IMPORTED_TARGET jansson)
pkg_check_modules(CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-libusb)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)

find_package(Boost 1.74 REQUIRED COMPONENTS iostreams)
# The XML parser under the toolkit's XML classes, asked directly for where a file breaks.
find_package(EXPAT REQUIRED)
find_package(Poco REQUIRED COMPONENTS Foundation Net NetSSL Crypto)

# Crypto++ and Boost.Regex come from their static archives: their shared copies (and the
# ICU libraries the shared regex pulls in, unused here) add tens of thousands of
# relocations to every start of the program.
find_library(CRYPTOPP_ARCHIVE NAMES libcrypto++.a libcryptopp.a REQUIRED)
add_library(zt_cryptopp INTERFACE)
target_include_directories(zt_cryptopp SYSTEM INTERFACE ${CRYPTOPP_INCLUDE_DIRS})
target_link_libraries(zt_cryptopp INTERFACE ${CRYPTOPP_ARCHIVE})
find_library(BOOST_REGEX_ARCHIVE NAMES libboost_regex.a REQUIRED)
add_library(zt_boost_regex INTERFACE)
target_link_libraries(zt_boost_regex INTERFACE Boost::headers ${BOOST_REGEX_ARCHIVE})

# Every subsystem library (and the precompiled-header holders) links all of the above, so
# that all of them compile with the same definitions and can share precompiled headers.
add_library(zt_external INTERFACE)
target_link_libraries(zt_external INTERFACE
  zt_wx PkgConfig::GTK3 PkgConfig::LIBVLC PkgConfig::JANSSON zt_cryptopp
  PkgConfig::HIDAPI zt_boost_regex Boost::iostreams Poco::Foundation Threads::Threads)
