#pragma once

#include <QPixmap>

// The analyser's logo band, 32 x 235, laid over the left edge of the RTA panel: a dark blue rounded band with a
// soft vertical gradient, a 1-pixel highlight and "RTA" reading upwards. Painted on each call (GUI thread); a display keeps its copy.
QPixmap RTALogoPicture();
