Belvo {
}
