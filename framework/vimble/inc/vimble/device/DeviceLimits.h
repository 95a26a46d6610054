// Sizes of the device layer's texts: device paths are handled in buffers of
// 255 characters (254 usable), and the names of one device take at most 128
// characters in all, each name with its terminating zero.
#pragma once

#define VIMBLE_CFG_FILENAME_MAXLENGTH 255
#define VIMBLE_CFG_DEVICE_DRIVENAME_LENGTH 128
