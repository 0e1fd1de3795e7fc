#pragma once

// The end of a run, once the event loop has returned with the exit status and the window is gone.
// On the Wayland platform the process ends here, with the status, without the toolkit's teardown,
// which can hang there for good; elsewhere the status comes back for main() to return, and the
// toolkit ends as usual.
int endRun(int status);
