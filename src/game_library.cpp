// kael3_game is assembled from the subsystem libraries; this file keeps it non-empty.
