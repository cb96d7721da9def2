#pragma once

#include <string_view>

// Facts about the product that several parts show: compiled scripts name the
// home page in their header, the help menu and update messages link to it.
inline constexpr std::string_view ProductName = "KREL-Edit";
inline constexpr std::string_view ProductVersion = "0.9.3";
inline constexpr std::string_view ProductHomePage = "https://kreledit.olvendar.example/";
inline constexpr std::string_view ProductForumPage = "https://kreledit.olvendar.example/forum/";
