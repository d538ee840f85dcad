package com.morvane.MorvaneLibrary;

public class Device {
    public static String deviceId = "device-0001";
    public static String lastKey;
    public static String lastThread;

    public static void reset() {
        deviceId = "device-0001";
        lastKey = null;
        lastThread = null;
    }

    public static String getDeviceAttrByKey(String key) {
        lastKey = key;
        lastThread = Thread.currentThread().getName();
        return "DeviceId".equals(key) ? deviceId : null;
    }
}
