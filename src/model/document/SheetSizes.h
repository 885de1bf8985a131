// The sizes from which a sheet's columns, rows and headers start.
#pragma once

#include <cstdint>

constexpr int32_t kDefaultColumnWidth = 108;
constexpr int32_t kFullZoom = 100;

/// The row headers have room for this.
constexpr char kWidestRowNumber[] = "99999999";

/// The pixels added to what a font needs.
constexpr int16_t kColHeaderMargin = 6;
constexpr int16_t kRowHeaderMargin = 4;
constexpr int16_t kColFooterMargin = 1;
constexpr int16_t kRowMargin = 3;
