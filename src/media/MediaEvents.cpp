/*
 * Gives each media event type its single definition, whose id, drawn at start-up, senders and
 * receivers must share.
 */
#include "media/MediaEvents.h"

wxDEFINE_EVENT(MEDIA_LOAD, wxCommandEvent);
wxDEFINE_EVENT(MEDIA_END, wxCommandEvent);
wxDEFINE_EVENT(MEDIA_POS, wxCommandEvent);
wxDEFINE_EVENT(MEDIA_FAKE_POS, wxCommandEvent);
wxDEFINE_EVENT(MEDIA_LENGTH, wxCommandEvent);
wxDEFINE_EVENT(MEDIA_STATE, wxCommandEvent);
wxDEFINE_EVENT(REGEN_WAVEFORM, wxCommandEvent);
