#pragma once

// The toolkit picks Wayland or X by the session and aborts when the one it picked cannot be
// reached. This picks the one that answers instead, through QT_QPA_PLATFORM, before the toolkit
// starts; a window system the user names there is theirs to choose. False when neither answers.
bool chooseWindowSystem();
