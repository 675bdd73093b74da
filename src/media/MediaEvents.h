// The media events: queued command events through which the media window, the waveform
// view and the position slider tell the rest of the program about the media. The id of an
// event names its sender; receivers read one field and let the event travel on (Skip), so
// that every component connected to the type sees it.
//
//   MEDIA_LOAD    id 202  GetString(): full path of the media file just opened
//   MEDIA_STATE   id 202  GetInt(): zt::player::MediaEventHandler::MediaState
//   MEDIA_POS     id 202  GetExtraLong(): the player's position (ms)
//                 id 197  GetExtraLong(): position chosen on the position slider
//                 id 122  GetExtraLong(): position chosen on the waveform view; the
//                         selection rule may add the string "Pause", which no one reads
//   MEDIA_FAKE_POS id 202 GetExtraLong(): interpolated position, every 100 ms while playing
//   MEDIA_LENGTH  id 202  GetExtraLong(): media length (ms), when it moved by over 100 ms
//   MEDIA_END     id 202  no field
//   REGEN_WAVEFORM id 122 new waveform data is ready (queued to the view itself; the
//                         slider and the media window connect to it on the view)
//
// All are sent with wxQueueEvent, also from libvlc's and the generators' threads.
#pragma once

#include <wx/event.h>

wxDECLARE_EVENT(MEDIA_LOAD, wxCommandEvent);
wxDECLARE_EVENT(MEDIA_END, wxCommandEvent);
wxDECLARE_EVENT(MEDIA_POS, wxCommandEvent);
wxDECLARE_EVENT(MEDIA_FAKE_POS, wxCommandEvent);
wxDECLARE_EVENT(MEDIA_LENGTH, wxCommandEvent);
wxDECLARE_EVENT(MEDIA_STATE, wxCommandEvent);
wxDECLARE_EVENT(REGEN_WAVEFORM, wxCommandEvent);

// Ids of the media components and of the events they send.
constexpr int MEDIA_EVENT_ID = 202;         // events of the media window
constexpr int WAVEFORM_ID = 122;            // waveform view, and its MEDIA_POS
constexpr int MEDIA_SLIDER_ID = 197;        // position slider, and its MEDIA_POS
constexpr int MEDIA_REWIND_BUTTON_ID = 186;
constexpr int MEDIA_PLAY_PAUSE_BUTTON_ID = 187;
constexpr int MEDIA_FORWARD_BUTTON_ID = 188;
constexpr int WAVE_ZOOM_IN_BUTTON_ID = 200;
constexpr int WAVE_ZOOM_OUT_BUTTON_ID = 201;
