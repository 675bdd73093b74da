// The statistics panel (window id 261) beside the memo: the working-time measurement's
// latest result as two values in minutes (working time per minute of media, estimated
// working time until the media is transcribed) under a bold title, and a button (262) that
// copies both lines to the clipboard. The status of a result is not shown.
//
// Created and placed by the main window, which hands the measurement statDataSink() as
// the place for its results; owned by its parent window. User-interface thread only.
#pragma once

#include <functional>

#include <wx/panel.h>

class BitmapButton;
class ScrollPanel;
class ZtLabel;
class ZtStatData;

class StatisticPanel : public wxPanel {
 public:
  static constexpr int COPY_BUTTON_ID = 262;
  static constexpr int SCROLLBAR_ID = 100;

  explicit StatisticPanel(wxWindow* parent);

  void setStatData(const ZtStatData& data);
  // "-" for a negative number, "<1 Min." for 0, "5 Min." for 5 (the unit translated).
  static wxString getTimeLabel(int minutes);
  void onCopyBut(wxCommandEvent& event);

  // A sink for the measurement that shows each result here while the panel lives and does
  // nothing once it is destroyed (the measurement outlives the window).
  std::function<void(const ZtStatData&)> statDataSink();

  BitmapButton* getCopyButton() const { return copyButton; }
  ZtLabel* getRatioValue() const { return ratioValue; }
  ZtLabel* getRatioCaption() const { return ratioCaption; }
  ZtLabel* getEstimateValue() const { return estimateValue; }
  ZtLabel* getEstimateCaption() const { return estimateCaption; }

 private:
  void createStatisticSizer();

  ScrollPanel* scrollPanel = nullptr;
  BitmapButton* copyButton = nullptr;
  ZtLabel* ratioValue = nullptr;
  ZtLabel* ratioCaption = nullptr;
  ZtLabel* estimateValue = nullptr;
  ZtLabel* estimateCaption = nullptr;
};
