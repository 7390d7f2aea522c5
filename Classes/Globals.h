// The app-wide state the screens hand to one another; it lives for the whole process.
#pragma once

class ConclusionPopup;
class PlayAreaBG;

/// The experiment 1-12 chosen on the selection screen.
extern int runningView;
/// The next popup opens as the conclusion (true) or the instruction (false).
extern bool isOpenConlusion;
/// The language index; the texts shown are always entry 10.
extern int LanguageID;
/// 1 sound on, 0 off (background music muted; effects still play).
extern int Music;
/// Which screen owns the audio: 1 title or selection, 10 an experiment, 15 conclusion narration.
extern int var_which_class;
/// The percentage of the screen height the game may use when the host shrinks the view.
extern float ScalePixels;
/// The page the selection screen's strip shows.
extern int Which_Page;
/// 1 once an experiment was chosen; read when the selection strip is built.
extern int isScrollLayerFirstTime;
/// The conclusion popup of each experiment (overwritten on each completion).
extern ConclusionPopup *con1, *con2, *con3, *con4, *con5, *con6, *con7, *con8, *con9, *con10, *con11, *con12;
/// The instruction popup's play area.
extern PlayAreaBG* play;
/// Private state of single experiments (levels 11 and 1).
extern int var_setp;
extern bool flip;
extern int stare_R;
extern int stare_l;

/// Puts every global back to its start value (tests start each run fresh).
void resetGlobals();
