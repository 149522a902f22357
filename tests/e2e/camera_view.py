"""Where a world point shows in the window: the fly camera's look-at (up +y) and perspective,
computed as the program computes them, so tests can aim the pointer at what it draws.

    from camera_view import DEFAULT_POSE, project, window_position
    x, y, depth = project(point)                          # the start-up camera, 1024 x 768
    pos = window_position(point, EDIT_POSE, 1024, 768)    # (x, y), or None behind the camera

A pose is (eye, yaw, pitch): eye as (x, y, z), yaw and pitch in degrees. Window positions are
pixels with y growing downwards, as the window system reports them.
"""

import math

WINDOW_WIDTH = 1024
WINDOW_HEIGHT = 768
FOV = 45.0          # vertical field of view in degrees
NEAR_PLANE = 1.0    # distance of the near clipping plane

DEFAULT_POSE = ((30.0, 30.0, -100.0), 80.0, -15.0)   # the camera as the program starts


def camera_radians(degrees):
    """Degrees to radians with the eight-digit pi the camera turns its yaw and pitch with."""
    return degrees * 3.1415926 / 180.0


def _sub(a, b):
    return tuple(p - q for p, q in zip(a, b))


def _add(a, b):
    return tuple(p + q for p, q in zip(a, b))


def _scale(a, s):
    return tuple(p * s for p in a)


def _dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _unit(a):
    return _scale(a, 1.0 / math.sqrt(_dot(a, a)))


def camera_frame(pose):
    """(eye, forward, right, up) of a pose: its eye and its three unit axes."""
    eye, yaw, pitch = pose
    y, p = camera_radians(yaw), camera_radians(pitch)
    forward = _unit((math.cos(p) * math.cos(y), math.sin(p), math.cos(p) * math.sin(y)))
    right = _unit(_cross(forward, (0.0, 1.0, 0.0)))
    return eye, forward, right, _cross(right, forward)


def _focal(fov):
    """1 / tan(fov / 2): the perspective's scale of the vertical axis."""
    return 1.0 / math.tan(math.radians(fov) / 2.0)


def project(point, pose=DEFAULT_POSE, width=WINDOW_WIDTH, height=WINDOW_HEIGHT, fov=FOV):
    """(x, y, depth) of a world point: its window position and its distance in front of the
    camera along the view direction (zero or negative behind the eye, where x and y mean
    nothing)."""
    eye, forward, right, up = camera_frame(pose)
    rel = _sub(point, eye)
    depth = _dot(rel, forward)
    if depth == 0.0:
        return (math.nan, math.nan, depth)
    f = _focal(fov)
    ndc_x = f / (width / height) * _dot(rel, right) / depth
    ndc_y = f * _dot(rel, up) / depth
    return ((ndc_x + 1.0) / 2.0 * width, height - (ndc_y + 1.0) / 2.0 * height, depth)


def window_position(point, pose=DEFAULT_POSE, width=WINDOW_WIDTH, height=WINDOW_HEIGHT, fov=FOV):
    """(x, y) of a world point in the window, or None when it is not beyond the near plane."""
    x, y, depth = project(point, pose, width, height, fov)
    if depth <= NEAR_PLANE:
        return None
    return (x, y)


def pixel_of(point, pose=DEFAULT_POSE):
    """The window pixel (x, y from the top, rounded) where a world point shows."""
    x, y, _ = project(point, pose)
    return int(round(x)), int(round(y))


def unproject_to_plane_z(wx, wy, plane_z, pose=DEFAULT_POSE, width=WINDOW_WIDTH,
                         height=WINDOW_HEIGHT, fov=FOV):
    """The point of the plane z = plane_z under window position (wx, wy)."""
    eye, forward, right, up = camera_frame(pose)
    f = _focal(fov)
    aspect = width / height
    ndc_x = 2.0 * wx / width - 1.0
    ndc_y = 2.0 * (height - wy) / height - 1.0
    ray = tuple(fw + r * ndc_x * aspect / f + u * ndc_y / f
                for fw, r, u in zip(forward, right, up))
    t = (plane_z - eye[2]) / ray[2]
    return tuple(e + t * d for e, d in zip(eye, ray))


def pointer_shift(dx, dy, depth, pose=DEFAULT_POSE, width=WINDOW_WIDTH, height=WINDOW_HEIGHT,
                  fov=FOV):
    """World offset under a pointer move of (dx, dy) pixels (y down) at `depth` along the
    view direction, in the plane facing the camera."""
    _, _, right, up = camera_frame(pose)
    f = _focal(fov)
    sx = 2.0 * dx / width * (width / height) / f * depth
    sy = -2.0 * dy / height / f * depth
    return _add(_scale(right, sx), _scale(up, sy))
