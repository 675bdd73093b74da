// Result ids of the program's message dialogs: the id of the button that closed them.
// Shared by the user-question interface and the message dialogs that implement it.
#pragma once

constexpr int MESSAGE_ID_OK = 246;
constexpr int MESSAGE_ID_CANCEL = 247;
constexpr int MESSAGE_ID_YES = 248;
constexpr int MESSAGE_ID_NO = 249;
