#pragma once

namespace pv::documents {

// Where the editor's pieces go for a given content width.
struct EditorLayout
{
    static constexpr int kTwoColumnsFrom = 1640;
    static constexpr int kSplitFrom = 950;
    static constexpr int kSummaryWidth = 340;
    static constexpr int kMinFormWidth = 560;
    static constexpr int kMinPreviewWidth = 390;
    static constexpr double kDefaultRatio = 0.55;

    bool twoColumns = false; // summary beside the cards
    bool split = false;      // live preview beside the form
    int formWidth = 0;       // with the split: the form's box

    static EditorLayout of(int width, bool previewOpen, double ratio);
    // The form's width in the split for a wanted width, kept inside its bounds.
    static int clampFormWidth(int wanted, int width);
};

} // namespace pv::documents
