#pragma once

// The design of the printer details window, shared by the frame that builds
// it and the fit of a language's texts into it.
namespace PrinterDetailsLayout {

// Three columns: the printer with its slots and unit lists, the details of a
// type or unit, the catalogue.
inline constexpr int leftX = 8, leftWidth = 284;
inline constexpr int middleX = 300, middleWidth = 240;
inline constexpr int rightX = 548, rightWidth = 237;
inline constexpr int columnTop = 8, columnBottom = 673;

// The rows of the slots: a panel with the caption and the OK picture, and
// the fill bar beside it.
inline constexpr int slotTop = 168, slotStep = 24, slotHeight = 20, panelWidth = 104, barGap = 6;

} // namespace PrinterDetailsLayout
