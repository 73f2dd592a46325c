// Names of the design pictures of the forms and controls (artwork that is not a numbered GIF
// resource). Each is compiled in at DesignPicturePath(name); load it with LoadDesignPicture
// (ground/pictures.h). Sizes in pixels are those at which the control shows the picture.
#pragma once

#include <QString>

namespace morvast::design {

// Table window and its surface
inline constexpr const char* kTable = "table";  // 1024 x 768, Pic1's background
inline constexpr const char* kTableSmall =
    "table_small";                            // 800 x 600, Pic2's table picture (small screens)
inline constexpr const char* kSkin = "skin";  // 46 x 220, the frame pieces of DrawSkin
inline constexpr const char* kIcon = "icon";  // 32 x 32, the window icon (ImgIcon)
inline constexpr const char* kCloseNormal = "close_1";  // 16 x 16, ImgClose(1..3)
inline constexpr const char* kCloseHover = "close_2";
inline constexpr const char* kClosePressed = "close_3";
inline constexpr const char* kMinNormal = "min_1";  // 16 x 16, ImgMin(1..3)
inline constexpr const char* kMinHover = "min_2";
inline constexpr const char* kMinPressed = "min_3";
inline constexpr const char* kHandCursor = "hand_cursor";  // 32 x 32, hot spot (12, 4)

// Controls on Pic1
inline constexpr const char* kWildPanel = "wild_panel";          // 125 x 137, Vantro
inline constexpr const char* kWildTile = "wild_tile";            // 41 x 53, VNP_Image and VN_Image
inline constexpr const char* kTemplateTile = "template_tile";    // 41 x 57, MJ_Image(0)
inline constexpr const char* kLocationStrip = "location_strip";  // 394 x 39, imgLocation
inline constexpr const char* kReadyMark = "ready_mark";          // 41 x 49, OK(0)
inline constexpr const char* kSpeechBubble1 =
    "speech_bubble_1";  // 81 x 81, Speak(0): the left seat
inline constexpr const char* kSpeechBubble2 =
    "speech_bubble_2";  // 81 x 81, Speak(1): the opposite seat
inline constexpr const char* kSpeechBubble3 =
    "speech_bubble_3";                                 // 81 x 81, Speak(2): the right seat
inline constexpr const char* kClock = "clock";         // 81 x 38, Time_Img
inline constexpr const char* kHost = "host";           // 71 x 25, Host
inline constexpr const char* kCompass = "compass";     // 80 x 79, ZhiNan
inline constexpr const char* kDie = "die";             // 20 x 20, Sai_Image
inline constexpr const char* kSmallDie = "small_die";  // 24 x 24, imgsezi
inline constexpr const char* kBadgeDiceDouble = "badge_dice_double";  // 80 x 29, imgBeishu
inline constexpr const char* kBadgeWealth = "badge_wealth";           // 80 x 29, Imgwealth
inline constexpr const char* kTip = "tip";                            // 231 x 136, img_Tip
inline constexpr const char* kBird = "bird";                          // 82 x 80, Bird
inline constexpr const char* kShuffleBanner = "shuffle_banner";       // 185 x 35, ImgShuffle

// Other forms
inline constexpr const char* kExitDialog = "exit_dialog";           // 320 x 180, frmExit
inline constexpr const char* kGameOverDialog = "game_over_dialog";  // 319 x 180, frmOtherExit
inline constexpr const char* kGameOverOk = "game_over_ok";          // 70 x 30, imgOK (返回大厅)
inline constexpr const char* kGameOverCancel = "game_over_cancel";  // 70 x 30, imgCancel (查看牌局)
inline constexpr const char* kSoundSettings = "sound_settings";   // 221 x 331, VosSet
inline constexpr const char* kSoundCaption0 = "sound_caption_0";  // 91 x 35, VosSet.Image1(0..3)
inline constexpr const char* kSoundCaption1 = "sound_caption_1";
inline constexpr const char* kSoundCaption2 = "sound_caption_2";
inline constexpr const char* kSoundCaption3 = "sound_caption_3";
inline constexpr const char* kChatLog = "chat_log";        // 319 x 181, Talk
inline constexpr const char* kPhrases = "phrases";         // 319 x 180, huifu
inline constexpr const char* kPlayerCard = "player_card";  // 220 x 331, Information
inline constexpr const char* kScoreSheet = "score_sheet";  // 647 x 471, Score
inline constexpr const char* kHero = "hero";               // 655 x 454, Hero
inline constexpr const char* kSpeakBox0 =
    "speak_box_0";  // 174 x 92, imgSpeakBox(0); the top-left pixel's
inline constexpr const char* kSpeakBox1 =
    "speak_box_1";  // 198 x 92   colour is the background cut away
inline constexpr const char* kSpeakBox2 = "speak_box_2";  // 208 x 104
inline constexpr const char* kSpeakBox3 = "speak_box_3";  // 208 x 104

inline QString DesignPicturePath(const char* name) {
  return QStringLiteral(":/morvast/design/%1.gif").arg(QLatin1String(name));
}

// Numbered GIF resources are compiled in at this path.
inline QString GifResourcePath(int id) { return QStringLiteral(":/morvast/gif/%1.gif").arg(id); }

}  // namespace morvast::design
