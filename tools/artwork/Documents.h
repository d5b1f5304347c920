#pragma once

#include <string>

#include "ArtworkLayout.h"
#include "ArtworkTexts.h"
#include "PagePainter.h"

// The user's manual (every page's picture beside its explanation) and the quick installation
// guide (the physical steps), as PDF files drawn from the same layout and texts as the pages.
// Raise std::runtime_error when the file cannot be written.
void WriteManual(const Layout& layout, const ArtworkTexts& texts, PagePainter& painter,
                 const std::string& path);
void WriteQuickGuide(const Layout& layout, const ArtworkTexts& texts, PagePainter& painter,
                     const std::string& path);
