#pragma once
// Makes every interface widget known to content files by its type name:
// Canvas, RectTransform, CanvasGroup, RectMask, Image, Text, Gradient, Button,
// Slider, ScrollRect, InputField, TouchArea, LayoutGroup, LayoutElement.

namespace rw {

void RegisterUiComponents();

}  // namespace rw
