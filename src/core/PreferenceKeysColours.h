// The program's colour palette: the 24 swatches of the colour picker popup and 64 interface
// colours numbered 24 to 87 after them. Part of the shared constants (PreferenceKeys.h).
// All are opaque. Colours that repeat an earlier entry are copies of it, so they share its
// data. COLOUR_57 (255,0,204) is never drawn: it marks the transparent pixels of icon images.
#pragma once

#include <wx/colour.h>

// Swatches of the colour picker, shown in three rows of eight in this order.
static const wxColour PRESET_COLOURS[24] = {
    wxColour(210, 162, 215),  // 0
    wxColour(152, 187, 223),
    wxColour(183, 252, 189),
    wxColour(220, 238, 127),
    wxColour(242, 255, 127),
    wxColour(255, 167, 133),
    wxColour(255, 194, 224),
    wxColour(255, 255, 255),
    wxColour(186, 79, 147),  // 8
    wxColour(73, 147, 199),
    wxColour(7, 192, 178),
    wxColour(124, 179, 33),
    wxColour(235, 218, 114),
    wxColour(239, 124, 0),
    wxColour(224, 0, 43),
    wxColour(165, 165, 165),
    wxColour(102, 0, 165),  // 16
    wxColour(4, 75, 155),
    wxColour(7, 146, 112),
    wxColour(29, 106, 50),
    wxColour(242, 201, 53),
    wxColour(154, 76, 37),
    wxColour(128, 7, 18),
    wxColour(0, 0, 0),
};

// Interface colours, named by their number; the comment says where each is drawn.
// not used
static const wxColour COLOUR_24 = wxColour(234, 230, 233);
// background of the media slider panel; line colour in the transcript page background (TextPanel::PaintBackground) and the waveform widget; the main window's distraction-free mode
static const wxColour COLOUR_25 = wxColour(237, 237, 237);
// background of the transcript editor (ZtRichTextCtrl), also set by ZtRichTextCtrl::setDark; waveform widget drawing
static const wxColour COLOUR_26 = wxColour(255, 255, 255);
// transcript page background drawing (TextPanel::PaintBackground)
static const wxColour COLOUR_27 = wxColour(226, 236, 249);
// transcript page background drawing (TextPanel::PaintBackground)
static const wxColour COLOUR_28 = wxColour(80, 80, 80);
// background of the main window; fill of the transcript page background; ZtRichTextCtrl::setDark; distraction-free mode
static const wxColour COLOUR_29 = wxColour(60, 60, 60);
// inactive-paragraph highlight set by the editor's dark-mode switch (ZtRichTextCtrl::setDark)
static const wxColour COLOUR_30 = wxColour(106, 106, 106);
// active-paragraph highlight and first selection colour set by ZtRichTextCtrl::setDark
static const wxColour COLOUR_31 = wxColour(218, 217, 205);
// second selection colour set by ZtRichTextCtrl::setDark
static const wxColour COLOUR_32 = wxColour(104, 104, 104);
// the main window's distraction-free mode
static const wxColour COLOUR_33 = wxColour(163, 163, 163);
// background of the option side bar (HidingBar)
static const wxColour COLOUR_34 = wxColour(98, 98, 98);
// background of a panel of the main window, of a panel inside the option side bar, of the panel holding the formatting controls in the font popup (FontDlg) and of the search bar
static const wxColour COLOUR_35 = wxColour(116, 116, 116);
// not used
static const wxColour COLOUR_36 = wxColour(232, 232, 232);
// default picker (thumb) colour of ScrollBar; distraction-free mode
static const wxColour COLOUR_37 = wxColour(202, 202, 202);
// label colour of the check box in notification dialogs (MessageDlg::displayNotificationDlg)
static const wxColour COLOUR_38 = wxColour(255, 255, 255);
// text of an enabled ZtLabel; time-stamp offset page separators
static const wxColour COLOUR_39 = wxColour(255, 255, 255);
// text colour of ZtTextCtrl, ZtComboCtrl, KeyPicker and the language dialog; text and lines of the waveform widget
static const wxColour COLOUR_40 = wxColour(29, 29, 29);
// label of a disabled ZtButton
static const wxColour COLOUR_41 = wxColour(179, 179, 179);
// text of the statistics panel
static const wxColour COLOUR_42 = wxColour(187, 187, 187);
// lines and fill of Slider and MediaSlider backgrounds
static const wxColour COLOUR_43 = COLOUR_40;
// MediaSlider background drawing
static const wxColour COLOUR_44 = wxColour(255, 114, 1);
// MediaSlider background drawing
static const wxColour COLOUR_45 = wxColour(255, 157, 78);
// MediaSlider background drawing
static const wxColour COLOUR_46 = wxColour(98, 97, 97);
// background of a panel of the main window and of UpdateDlg; separator line of option pages (OptionSeparator); waveform widget drawing
static const wxColour COLOUR_47 = wxColour(71, 71, 71);
// text of a disabled ZtLabel, ZtTextCtrl and KeyPicker; KeyPicker drawing
static const wxColour COLOUR_48 = wxColour(200, 200, 200);
// not used
static const wxColour COLOUR_49 = COLOUR_34;
// orange accent: background of KeyPicker while it captures a key, fill of what ZtInvisibleSplitter draws while sizing (its outline in a darker shade), entries of the language dialog, text of UpdateDlg
static const wxColour COLOUR_50 = wxColour(247, 107, 50);
// background of the first, third, fifth ... rows of the autotext list (AutoTextOptPanel)
static const wxColour COLOUR_51 = wxColour(255, 255, 255);
// background of the second, fourth ... rows of the autotext list (AutoTextOptPanel)
static const wxColour COLOUR_52 = wxColour(232, 232, 232);
// background of the colour picker popup (ColourDlg)
static const wxColour COLOUR_53 = wxColour(255, 255, 255);
// colour kept by the colour picker popup (ColourDlg)
static const wxColour COLOUR_54 = wxColour(165, 165, 165);
// colour kept by the colour picker popup (ColourDlg)
static const wxColour COLOUR_55 = wxColour(165, 165, 165);
// background of the font popup (FontDlg)
static const wxColour COLOUR_56 = wxColour(255, 255, 255);
// mask colour: pixels of this colour in the built-in icon images are transparent (wxMask), used by BitmapButton, ZtCheckBox, Slider, HidingBar, JumpDlg, OptionPanel, SearchBar, AutoTextOptPanel, SpeakerOptPanel, StatisticPanel
static const wxColour COLOUR_57 = wxColour(255, 0, 204);
// text of a menu label item (LabelItem)
static const wxColour COLOUR_58 = COLOUR_40;
// not used
static const wxColour COLOUR_59 = wxColour(240, 240, 240);
// not used
static const wxColour COLOUR_60 = wxColour(100, 100, 100);
// text of a menu label item (LabelItem)
static const wxColour COLOUR_61 = COLOUR_39;
// fill and frame of a menu label item (LabelItem)
static const wxColour COLOUR_62 = COLOUR_47;
// background of the waveform widget
static const wxColour COLOUR_63 = wxColour(232, 232, 232);
// wave lines of the waveform widget
static const wxColour COLOUR_64 = wxColour(141, 141, 141);
// lines drawn by the waveform widget and by MediaSlider
static const wxColour COLOUR_65 = wxColour(239, 8, 8);
// waveform widget drawing (lines and fill)
static const wxColour COLOUR_66 = wxColour(255, 173, 107);
// not used
static const wxColour COLOUR_67 = wxColour(86, 85, 85);
// selection time drawing of the waveform widget
static const wxColour COLOUR_68 = COLOUR_44;
// colour kept by the waveform widget from its constructor
static const wxColour COLOUR_69 = wxColour(98, 97, 97);
// border line of a ZtDialog (drawn when the dialog's border is on)
static const wxColour COLOUR_70 = wxColour(210, 210, 210);
// background of every ZtDialog
static const wxColour COLOUR_71 = wxColour(234, 230, 233);
// colour kept by MessageDlg from its constructor
static const wxColour COLOUR_72 = wxColour(116, 116, 116);
// ZtButton default border
static const wxColour COLOUR_73 = COLOUR_47;
// ZtButton default border while focused
static const wxColour COLOUR_74 = COLOUR_39;
// ZtButton default border while hovered
static const wxColour COLOUR_75 = COLOUR_50;
// ZtButton default border and fill while disabled
static const wxColour COLOUR_76 = COLOUR_34;
// ZtButton default fill
static const wxColour COLOUR_77 = COLOUR_47;
// ZtButton default fill while hovered
static const wxColour COLOUR_78 = COLOUR_50;
// ZtButton default fill while switched on (toggle)
static const wxColour COLOUR_79 = COLOUR_50;
// ZtButton default label colour
static const wxColour COLOUR_80 = COLOUR_39;
// ZtButton default label colour while hovered
static const wxColour COLOUR_81 = COLOUR_39;
// ZtButton::activateOrange: label while hovered
static const wxColour COLOUR_82 = COLOUR_39;
// ZtButton::activateOrange: fill and border while hovered
static const wxColour COLOUR_83 = wxColour(248, 149, 90);
// not used
static const wxColour COLOUR_84 = wxColour(116, 116, 116);
// first of the three colours that DropDownCtrl keeps
static const wxColour COLOUR_85 = wxColour(255, 255, 255);  // the stock white
// second of the three colours that DropDownCtrl keeps; background of PopupCtrl lists
static const wxColour COLOUR_86 = wxColour(232, 232, 232);
// third of the three colours that DropDownCtrl keeps
static const wxColour COLOUR_87 = wxColour(250, 122, 32);
