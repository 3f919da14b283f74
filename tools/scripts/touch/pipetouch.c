/* A touch screen for an X server that has no touch device: it reads its fingers from a pipe, a line each,
 *     down ID X Y    move ID X Y    up ID X Y
 * with X and Y in the screen's pixels, and posts them as the XInput 2 touches of a direct-touch device. Xorg loads it
 * as the input driver "pipetouch", given the pipe as the option "Device" and the screen's size as "Width" and
 * "Height". */

#include <xorg-server.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <X11/extensions/XI2.h>
#include <exevents.h>
#include <xf86.h>
#include <xf86Module.h>
#include <xf86Xinput.h>
#include <xserver-properties.h>

#define MAX_FINGERS 10

/* One device's state, owned through info->private from PreInit to UnInit. The buffer holds the
   start of a line whose end has not arrived yet, and filled counts its bytes without the closing
   NUL. */
typedef struct {
    char *path;
    int width, height;
    char line[256];
    size_t filled;
} PipeTouch;

static void PostLine(InputInfoPtr info, const char *line) {
    char kind[8];
    unsigned int id;
    double x, y;
    /* The width of 7 leaves room for the NUL in kind. All four parts are required, so even "up 1"
       without a position is rejected. */
    if (sscanf(line, "%7s %u %lf %lf", kind, &id, &x, &y) != 4) {
        xf86IDrvMsg(info, X_WARNING, "not a touch: %s\n", line);
        return;
    }
    int type = strcmp(kind, "down") == 0 ? XI_TouchBegin
               : strcmp(kind, "move") == 0 ? XI_TouchUpdate
               : strcmp(kind, "up") == 0   ? XI_TouchEnd
                                           : -1;
    if (type < 0) {
        xf86IDrvMsg(info, X_WARNING, "not a touch: %s\n", line);
        return;
    }
    ValuatorMask *mask = valuator_mask_new(2);
    /* Valuators 0 and 1 are the X and Y axes set up in DeviceControl, in that order. */
    valuator_mask_set_double(mask, 0, x);
    valuator_mask_set_double(mask, 1, y);
    /* The id ties a finger's begin, updates and end together, so the pipe's writer must keep it
       the same from "down" to "up". */
    xf86PostTouchEvent(info->dev, id, type, 0, mask);
    valuator_mask_free(&mask);
}

static void ReadInput(InputInfoPtr info) {
    PipeTouch *pipe = info->private;
    /* Reads until the pipe is drained; the descriptor is non-blocking, so an empty pipe makes read
       fail and ends the loop instead of stalling the X server. */
    for (;;) {
        /* One byte stays free for the NUL that strchr and sscanf need, so at most 255 bytes are
           held. */
        ssize_t got = read(info->fd, pipe->line + pipe->filled, sizeof pipe->line - 1 - pipe->filled);
        if (got <= 0) return;
        pipe->filled += (size_t)got;
        pipe->line[pipe->filled] = '\0';
        char *end;
        /* One read may bring several lines or part of one. From "down 1 5 5\nmove 1", 17 bytes,
           the first line is posted, 11 bytes are dropped, and the remaining 6 move to the front
           with their NUL to await the rest. */
        while ((end = strchr(pipe->line, '\n'))) {
            *end = '\0';
            if (end > pipe->line) PostLine(info, pipe->line);
            pipe->filled -= (size_t)(end + 1 - pipe->line);
            memmove(pipe->line, end + 1, pipe->filled + 1);
        }
        /* A line longer than the buffer is nobody's touch. */
        if (pipe->filled == sizeof pipe->line - 1) pipe->filled = 0;
    }
}

/* A touch screen has no acceleration to change. */
static void PointerControl(DeviceIntPtr device, PtrCtrl *control) {}

/* The X server calls this as the device changes state: its classes are declared once at init,
   while the pipe is held open only from on to off. */
static int DeviceControl(DeviceIntPtr device, int what) {
    InputInfoPtr info = device->public.devicePrivate;
    PipeTouch *pipe = info->private;
    switch (what) {
        case DEVICE_INIT: {
            /* X numbers buttons from 1, so entry 0 of the map is a placeholder. */
            unsigned char map[2] = {0, 1};
            Atom buttons[1] = {XIGetKnownProperty(BTN_LABEL_PROP_BTN_LEFT)};
            Atom axes[2] = {XIGetKnownProperty(AXIS_LABEL_PROP_ABS_MT_POSITION_X),
                            XIGetKnownProperty(AXIS_LABEL_PROP_ABS_MT_POSITION_Y)};
            /* The touch class comes after the valuators because it needs them to exist. As a
               direct-touch device, its touches land at the place on the screen that they name. */
            if (!InitButtonClassDeviceStruct(device, 1, buttons, map) ||
                !InitValuatorClassDeviceStruct(device, 2, axes, GetMotionHistorySize(), Absolute) ||
                !InitPtrFeedbackClassDeviceStruct(device, PointerControl) ||
                !InitTouchClassDeviceStruct(device, MAX_FINGERS, XIDirectTouch, 2))
                return BadAlloc;
            /* The server scales an axis's range to the screen, so a range of 0 to 1279 for a width
               of 1280 lets pixel positions through unchanged. Width and Height must therefore
               match the screen. */
            xf86InitValuatorAxisStruct(device, 0, axes[0], 0, pipe->width - 1, 1, 0, 1, Absolute);
            xf86InitValuatorAxisStruct(device, 1, axes[1], 0, pipe->height - 1, 1, 0, 1, Absolute);
            xf86InitValuatorDefaults(device, 0);
            xf86InitValuatorDefaults(device, 1);
            return Success;
        }
        case DEVICE_ON:
            /* Opening for writing too means that the open does not wait for a writer, and that the
               pipe does not report end of file whenever the last writer closes it. */
            info->fd = open(pipe->path, O_RDWR | O_NONBLOCK);
            if (info->fd < 0) {
                xf86IDrvMsg(info, X_ERROR, "cannot open %s: %s\n", pipe->path, strerror(errno));
                return BadAccess;
            }
            /* From here the server watches the descriptor and calls ReadInput when there is
               something to read. */
            xf86AddEnabledDevice(info);
            device->public.on = TRUE;
            return Success;
        case DEVICE_OFF:
        case DEVICE_CLOSE:
            /* Close may follow off, and the -1 set below keeps the second call from closing a
               descriptor number that may by then belong to something else. */
            if (info->fd >= 0) {
                xf86RemoveEnabledDevice(info);
                close(info->fd);
                info->fd = -1;
            }
            device->public.on = FALSE;
            return Success;
        default: return BadValue;
    }
}

static int PreInit(InputDriverPtr driver, InputInfoPtr info, int flags) {
    PipeTouch *pipe = calloc(1, sizeof *pipe);
    if (!pipe) return BadAlloc;
    /* The option comes back as an allocated copy, which UnInit frees. */
    pipe->path = xf86SetStrOption(info->options, "Device", NULL);
    pipe->width = xf86SetIntOption(info->options, "Width", 1280);
    pipe->height = xf86SetIntOption(info->options, "Height", 1024);
    if (!pipe->path) {
        xf86IDrvMsg(info, X_ERROR, "no Device option: the pipe to read is not named\n");
        free(pipe);
        return BadValue;
    }
    /* Set only once the options are accepted; on the failing paths it stays unset, and UnInit then
       has no state to free. */
    info->private = pipe;
    info->type_name = XI_TOUCHSCREEN;
    info->device_control = DeviceControl;
    info->read_input = ReadInput;
    info->fd = -1;
    return Success;
}

static void UnInit(InputDriverPtr driver, InputInfoPtr info, int flags) {
    PipeTouch *pipe = info->private;
    if (pipe) {
        free(pipe->path);
        free(pipe);
        info->private = NULL;
    }
    /* Comes last because it frees info itself. */
    xf86DeleteInput(info, flags);
}

static InputDriverRec PipeTouchDriver = {
    .driverVersion = 1, .driverName = "pipetouch", .PreInit = PreInit, .UnInit = UnInit};

/* Runs when the module is loaded and makes the driver known by name; the non-null result tells the
   loader that it succeeded. */
static pointer Plug(pointer module, pointer options, int *errmaj, int *errmin) {
    xf86AddInputDriver(&PipeTouchDriver, module, 0);
    return module;
}

/* The loader compares the ABI class and version with its own, so the module has to be built
   against the headers of the server that loads it. */
static XF86ModuleVersionInfo PipeTouchVersion = {"pipetouch", "Praxim", MODINFOSTRING1, MODINFOSTRING2,
                                                 XORG_VERSION_CURRENT, 1, 0, 0, ABI_CLASS_XINPUT,
                                                 ABI_XINPUT_VERSION, MOD_CLASS_XINPUT, {0, 0, 0, 0}};

/* The loader looks this symbol up as the module's name followed by "ModuleData", so it must be
   renamed along with the module's file. */
_X_EXPORT XF86ModuleData pipetouchModuleData = {&PipeTouchVersion, Plug, NULL};
