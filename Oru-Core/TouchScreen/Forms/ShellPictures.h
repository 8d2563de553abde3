#pragma once

// The pictures of the touch screen's shell (window background, icons, toolbar buttons, logo), compiled into the
// program; every form that shows one calls this first (once is enough, more calls cost nothing).
void InitialiseShellPictures();
