/*
 * Defines the single copy of the state the screens share, along with a reset that repeats every
 * start value by hand, so a changed initialiser must be changed in resetGlobals() too.
 */
#include "Globals.h"

int runningView = 0;
bool isOpenConlusion = false;
int LanguageID = 10;
int Music = 1;
int var_which_class = 0;
float ScalePixels = 100.0f;
int Which_Page = 1;
int isScrollLayerFirstTime = 0;
ConclusionPopup *con1 = nullptr, *con2 = nullptr, *con3 = nullptr, *con4 = nullptr, *con5 = nullptr,
                *con6 = nullptr, *con7 = nullptr, *con8 = nullptr, *con9 = nullptr, *con10 = nullptr,
                *con11 = nullptr, *con12 = nullptr;
PlayAreaBG* play = nullptr;
int var_setp = 0;
bool flip = true;
int stare_R = 0;
int stare_l = 0;

// The popup and play area pointers are only cleared; the objects they pointed to are not deleted
// here.
void resetGlobals() {
    runningView = 0;
    isOpenConlusion = false;
    LanguageID = 10;
    Music = 1;
    var_which_class = 0;
    ScalePixels = 100.0f;
    Which_Page = 1;
    isScrollLayerFirstTime = 0;
    con1 = con2 = con3 = con4 = con5 = con6 = con7 = con8 = con9 = con10 = con11 = con12 = nullptr;
    play = nullptr;
    var_setp = 0;
    flip = true;
    stare_R = 0;
    stare_l = 0;
}
