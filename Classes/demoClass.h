// The bridge to the host layer: promotion button and popup, interstitial advertisement,
// language hand-off, and the callbacks the host makes into the game (view scale, video ads).
#pragma once

#include <string>

class demoClass {
public:
    // --- game -> host ----------------------------------------------------------------------
    /// Shows the host's cross-promotion button ("showMore").
    static void ZYNPromotion_ShowMoreButton();
    /// Hides the host's cross-promotion button ("hideMore").
    static void ZYNPromotion_HideMoreButton();
    /// Tells the host whether the title screen shows ("mainScreenTrue" / "mainScreenFalse").
    static void ZYNPromotion_ShowHomeScreenPopup(bool onTitle);
    /// Hands the language to the host ("call_multilang" with n written as "%d").
    static void My_LanguageCodeIs(int n);
    /// Asks the host for a full-screen advertisement ("showInterstitialAd").
    static void ShowFullScreenAd();
    /// Pokes the host activity ("getInstance"); the title's back key does this and nothing else.
    static void getInstance();
    /// Shrinks the running scene vertically to `ScalePixels` percent, keeping the edge away from
    /// the banner in place; stores the scale in "Scale_Ratio". Does nothing when already there.
    static void ScaleMyView_Global();

    // --- host -> game ----------------------------------------------------------------------
    /// The host's view-scale request: `ScalePixels` = the text's leading integer + 1, then
    /// ScaleMyView_Global().
    static void ScaleMyView(const std::string& text);
    /// The host has a video advertisement ready: message box, "isAdColonyAdAvailable" = true.
    static void isAdColonyAdAvailable();
    /// The host showed the video: message box, "isAdColonyAdAvailable" = false.
    static void AdColonyVideoShown();

    /// The leading decimal integer of `text` (leading blanks and one sign allowed, stopping at
    /// the first other character; 0 when there is none), saturated to the int range.
    [[nodiscard]] static int leadingInt(const std::string& text);
};
