# Builds 10,000 scripted spatial nodes, then times 600 frames from the end of the set-up and
# prints the cost per frame. Runs before its children each frame (tree order), so frame k's
# reading covers the k frames before it whole.
extends Spatial

const NODES = 10000
const FRAMES = 600

var frame = -1
var start = 0

func _ready():
	var mover = preload("res://mover.gd")
	for i in range(NODES):
		var n = Spatial.new()
		n.set_script(mover)
		add_child(n)

func _process(_delta):
	frame += 1
	if frame == 0:
		start = OS.get_ticks_usec()
	elif frame == FRAMES:
		var us = float(OS.get_ticks_usec() - start) / FRAMES
		print("peer behaviours us_per_frame=%.3f" % us)
		get_tree().quit()
